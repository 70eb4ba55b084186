-- use [Pezvan]
BEGIN;
UPDATE darmanha SET r_azad=0.0001,r_bimar=0.0001,r_bimeh=0.0001,r_mabeh=0.0001,r_pezeshk=0.0001,zarib_k=0
,r_takhfif=0.0001,r_d=0.0001,r_a=0.0001,code_noa_khedmat=21,r_bed=0.0001
,zarib_k_masraf=0,zarib_k_labratvar=0,code_alarm=2,r_yaraneh=0.0001,r_mokammel=0.0001
WHERE code_ertebat='456' AND code_bimeh=7 AND code_bakhsh=3;
UPDATE darmanha SET r_azad=1500.25,r_bimar=1500.25,r_bimeh=1500.25,r_mabeh=1500.25,r_pezeshk=1500.25,zarib_k=0.5
,r_takhfif=1500.25,r_d=1500.25,r_a=1500.25,code_noa_khedmat=21,r_bed=1500.25
,zarib_k_masraf=0.5,zarib_k_labratvar=0.5,code_alarm=2,r_yaraneh=1500.25,r_mokammel=1500.25
WHERE code_ertebat='123' AND code_bimeh=7 AND code_bakhsh=3;
COMMIT;
